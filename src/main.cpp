/*
 * Runs the application and turns any escaping standard exception into a printed message and exit
 * code -1.
 */
#include <exception>
#include <iostream>

#include "ApplicationMain.h"

int main() {
    try {
        torvane::vael::ApplicationMain::main();
    } catch (const std::exception& e) {
        std::cout << "Error : " << e.what() << "\n" << std::flush;
        return -1;
    }
    return 0;
}
