#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Generator.h"

namespace assetgen {

// A small bitmap font: one glyph per character, drawn with '#' in rows of equal width.
class Font {
public:
    // Capitals, digits and a little punctuation, 5 x 7, one column between letters.
    static const Font& large();
    // Capitals and digits, 3 x 5, for key caps and small print.
    static const Font& small();

    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] int width(std::string_view text, int scale = 1) const;
    // Draws `text` with its top-left corner at (x, y); returns the x after the last glyph.
    int draw(Image& img, int x, int y, std::string_view text, std::uint32_t argb, int scale = 1) const;
    // The text alone on a transparent picture that fits it exactly.
    [[nodiscard]] Image render(std::string_view text, std::uint32_t argb, int scale = 1) const;
    // The same with every stroke one pixel wider (before scaling), for headings.
    [[nodiscard]] Image renderBold(std::string_view text, std::uint32_t argb, int scale = 1) const;

private:
    Font(int height, std::map<char, std::vector<std::string>> glyphs);
    [[nodiscard]] const std::vector<std::string>& glyph(char c) const;

    int height_;
    std::map<char, std::vector<std::string>> glyphs_;
};

}  // namespace assetgen
