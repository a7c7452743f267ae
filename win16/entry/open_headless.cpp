// Opening the headless backend from the platform options.
#include "win16/entry/open_headless.h"

#include "win16/drivers/headless/headless_backend.h"

namespace win16::entry {

std::unique_ptr<backend::Backend> OpenHeadless(const PlatformOptions& options) {
    // The desktop's scale is not asked: a headless run gives the same pictures wherever it runs.
    const int scale = options.scale.value_or(1);
    const int width = options.screenWidth / scale, height = options.screenHeight / scale;
    auto headless = std::make_unique<backend::HeadlessBackend>(width, height, options.clock, scale);
    headless->SetCursorPosition(options.cursorX.value_or(width / 2), options.cursorY.value_or(height / 2));
    return headless;
}

}  // namespace win16::entry
