// The keys and the mouse a player would use, made in software for the
// backend's tests: each call puts the event SDL would get from the system
// on its queue, for the window's next poll.
#pragma once

namespace engine_sdl {

enum class SyntheticKey { F11, Return, Escape, Right };

void pushKey(SyntheticKey key, bool down, bool alt = false);
// Window pixels, origin top left.
void pushMouseMotion(int x, int y);
void pushMouseButton(int x, int y, bool down);

} // namespace engine_sdl
