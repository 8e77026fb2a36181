#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen <output-folder>\n";
        return 2;
    }
    std::string dir = argv[1];
    std::ofstream manifest(dir + "/manifest");
    manifest << "# type id path [preload]\n";
    return manifest ? 0 : 1;
}
