/*
 * Holds the running application in one file-level pointer that setCurrent replaces and current
 * reads.
 */
#include "platform/Application.h"

namespace platform {
namespace {
Application* currentApp = nullptr;
}

Application* Application::current() {
    return currentApp;
}
void Application::setCurrent(Application* app) {
    currentApp = app;
}

}  // namespace platform
