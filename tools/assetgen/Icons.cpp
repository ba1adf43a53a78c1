#include "Icons.hpp"

namespace assetgen {

std::vector<IconInfo> icons()
{
    std::vector<IconInfo> out;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        out.push_back({size, "icons/hicolor/" + side + "x" + side + "/apps/cloudbreaker.png"});
    }
    return out;
}

} // namespace assetgen
