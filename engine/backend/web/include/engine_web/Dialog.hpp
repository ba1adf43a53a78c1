// The page's question to the player, as a window's message box.
#pragma once

#include <functional>
#include <string>

namespace engine_web {

// Asks question in an HTML dialog over the page with Yes and No, and calls
// answer with true for Yes (false for No, Escape or the dialog closed) once
// the player has answered. The page's keys stay with the dialog while it is
// open. False, without a call, where the browser has no dialog element.
bool askYesNo(const std::string& question, std::function<void(bool yes)> answer);

} // namespace engine_web
