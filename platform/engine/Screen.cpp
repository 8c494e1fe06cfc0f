/*
 * Keeps the output size in two file-local integers and stores zero or negative sizes as 1, so
 * SetSize(0, 720) gives 1 by 720.
 */
#include "platform/engine/Screen.h"

namespace Engine {
namespace {
int screenWidth = 1242;
int screenHeight = 2688;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

}  // namespace Engine
