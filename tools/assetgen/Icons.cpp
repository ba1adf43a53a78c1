#include "Icons.hpp"

namespace assetgen {

std::vector<IconInfo> icons()
{
    std::vector<IconInfo> out;
    // 192 and 512 are what a phone asks an installed page for.
    for (int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        const std::string side = std::to_string(size);
        out.push_back({size, "icons/hicolor/" + side + "x" + side + "/apps/cloudbreaker.png"});
    }
    out.push_back({512, "maskable/cloudbreaker-512.png", true});
    return out;
}

} // namespace assetgen
