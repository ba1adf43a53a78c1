// Where the battle's nine power lights ("gaming_ui07.png") stand over the
// transform button ("gaming_ui06.png"). The battle places them so; the
// asset generator draws the button's light sockets and its gauge track
// through the same places.
#pragma once

namespace catalogue {

// The battle puts the transform button's centre at this fraction of the
// button's own size from the layer's bottom-left corner.
inline constexpr double kTransformButtonCentre = 0.6;

// Light i's centre in the layer: x is buttonWidths of the button's width
// plus lightWidths of a light's width; y is kGaugeLightBase of the button's
// height plus lightHeights of a light's height. Up the left of the button,
// then along its top.
struct GaugeLightPlace {
    double buttonWidths;
    double lightWidths;
    double lightHeights;
};

inline constexpr double kGaugeLightBase = 0.1;

inline constexpr GaugeLightPlace kGaugeLightArc[] = {
    {0.42, 0, 0.1},  {0.35, 0, 0.6}, {0.28, 0, 1.3},  {0.27, 0, 2.1}, {0.38, 0, 2.7},
    {0.41, 0.46, 3}, {0.41, 1.3, 3}, {0.41, 1.85, 3}, {0.41, 2.6, 3},
};

} // namespace catalogue
