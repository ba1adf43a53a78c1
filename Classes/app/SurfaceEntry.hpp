// What the host does each time its drawing surface is created: the first
// time it starts the game; later it only reloads what the surface held.
#pragma once

// width and height are the surface size in pixels.
void onSurfaceCreated(int width, int height);

// The notification posted when a surface was made again.
inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";
