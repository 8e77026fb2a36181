/*
 * Checks how Matrix::fromTransform combines a translation, x and y scales and a rotation in
 * degrees, and what the result does to points and rectangles. The tests cover exact quarter turns,
 * the order of scale, rotate and translate, concatenation order, inverses with their singular
 * cases, and the bounding box of a transformed rectangle.
 */
#include "platform/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

TEST(MatrixTest, QuarterTurnsAreExact) {
    struct Case {
        double degrees;
        Point image;  // where (1, 0) lands
    };
    // EXPECT_EQ compares exactly, so each quarter turn must land on 0 and ±1 with no sine or
    // cosine residue. This includes negative angles and angles past a full turn, such as 450 and
    // -720.
    for (const Case& c : {Case{0, {1, 0}}, Case{90, {0, 1}}, Case{180, {-1, 0}}, Case{270, {0, -1}},
                          Case{-90, {0, -1}}, Case{450, {0, 1}}, Case{-720, {1, 0}}}) {
        Matrix m = Matrix::fromTransform(0, 0, 1, 1, c.degrees);
        EXPECT_EQ(m.transformPoint({1, 0}), c.image) << c.degrees;
    }
}

TEST(MatrixTest, ScalesThenRotatesThenTranslates) {
    Matrix m = Matrix::fromTransform(10, 20, 2, 3, 90);
    // (1, 1) scaled to (2, 3), turned a quarter clockwise to (-3, 2), then moved.
    EXPECT_EQ(m.transformPoint({1, 1}), (Point{7, 22}));
}

TEST(MatrixTest, ConcatAppliesTheOuterMatrixLast) {
    Matrix inner = Matrix::fromTransform(5, 0, 2, 2, 0);
    Matrix outer = Matrix::fromTransform(0, 100, 1, 1, 90);
    Point p{1, 1};
    // concatenated(outer) applies inner first and then outer. For example, (1,1) scales to (2,2)
    // and moves to (7,2), then turns to (-2,7) and moves to (-2,107).
    EXPECT_EQ(inner.concatenated(outer).transformPoint(p), outer.transformPoint(inner.transformPoint(p)));
}

TEST(MatrixTest, InverseUndoesAndSquashedMatricesHaveNone) {
    Matrix m = Matrix::fromTransform(3, -4, -2, 0.5, 30);
    auto inv = m.inverse();
    ASSERT_TRUE(inv);
    Point back = inv->transformPoint(m.transformPoint({7, 11}));
    EXPECT_NEAR(back.x, 7, 1e-9);
    EXPECT_NEAR(back.y, 11, 1e-9);
    // A zero scale on either axis flattens the plane onto a line, so no inverse exists, and the 45
    // degree turn does not change that.
    EXPECT_FALSE(Matrix::fromTransform(3, 4, 0, 1, 0).inverse());
    EXPECT_FALSE(Matrix::fromTransform(3, 4, 1, 0, 45).inverse());
}

TEST(MatrixTest, BoundsOfATransformedRect) {
    Rect r{0, 0, 7, 5};
    // The mirrored x range 0..7 becomes -7..0, so x is -7 and the width stays positive. The
    // quarter turn sends the corner (7,5) to (-5,7), which gives x -5, width 5 and height 7.
    EXPECT_EQ(Matrix::fromTransform(0, 0, -1, 1, 0).transformBounds(r), (Rect{-7, 0, 7, 5}));
    EXPECT_EQ(Matrix::fromTransform(0, 0, 1, 1, 90).transformBounds(r), (Rect{-5, 0, 5, 7}));
    Rect turned = Matrix::fromTransform(0, 0, 1, 1, 45).transformBounds({0, 0, 10, 10});
    // At 45 degrees the corners (10,0) and (0,10) go to about (±7.07, 7.07), so the box is 10√2
    // wide and starts at -5√2.
    EXPECT_NEAR(turned.width, 10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(turned.x, -5 * std::sqrt(2.0), 1e-9);
}

}  // namespace
}  // namespace platform
