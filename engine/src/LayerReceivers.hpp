// The lists behind the layers' input dispatchers (the back key, the
// keyboard): layers in the order they asked, and the ones that may take
// input now.
#pragma once

#include "engine/Layer.hpp"
#include "engine/Ref.hpp"

#include <vector>

namespace engine::detail {

void addOnce(std::vector<Layer*>& layers, Layer* layer);
void removeFrom(std::vector<Layer*>& layers, Layer* layer);

// The layers on stage for which enabled holds, each counted for the
// delivery: a receiver may destroy another one.
std::vector<RefPtr<Layer>> receiversOnStage(const std::vector<Layer*>& layers, bool (Layer::*enabled)() const);

} // namespace engine::detail
