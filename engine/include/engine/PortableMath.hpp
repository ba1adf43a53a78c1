// Sine, cosine, arc tangents and hypotenuse that give the same bits on every
// machine and compiler: plain IEEE double arithmetic, the square root (which
// IEEE rounds exactly) and operations with one right answer (floor,
// remainder, absolute value), none of the system's own sine and the like,
// whose last bit differs between platforms (the desktop's and WebAssembly's
// do). Anything that must replay the same everywhere computes its angles
// with these.
#pragma once

namespace engine::portable {

// Within an ulp or two of the exact value; the angle is reduced exactly up
// to about a million radians and still the same everywhere beyond.
double sin(double radians);
double cos(double radians);
double atan(double x);
// The angle of (x, y) in (-pi, pi], with the signed zeros, infinities and
// NaNs treated as the C library treats them.
double atan2(double y, double x);
// sqrt(x*x + y*y) without overflow or underflow on the way.
double hypot(double x, double y);

} // namespace engine::portable
