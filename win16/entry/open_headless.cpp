// Opening the headless backend from the platform options.
#include "win16/entry/open_headless.h"

#include "win16/backend/headless/headless_backend.h"

namespace win16::entry {

std::unique_ptr<backend::Backend> OpenHeadless(const PlatformOptions& options) {
    auto headless =
        std::make_unique<backend::HeadlessBackend>(options.screenWidth, options.screenHeight, options.clock);
    headless->SetCursorPosition(options.cursorX.value_or(options.screenWidth / 2),
                                options.cursorY.value_or(options.screenHeight / 2));
    return headless;
}

}  // namespace win16::entry
