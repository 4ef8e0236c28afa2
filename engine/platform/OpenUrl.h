#pragma once
// OpenUrl: hands a web address to the system's browser.

#include <string_view>

namespace engine {

/// True when url is an http or https address without spaces or control characters; other
/// schemes (file:, javascript:, a bare path) could make the system run something else.
bool IsWebUrl(std::string_view url);
/// Opens a web address in the browser; anything IsWebUrl refuses is logged and not opened.
/// False when nothing was opened.
bool OpenUrl(std::string_view url);

}  // namespace engine
