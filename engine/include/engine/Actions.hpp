// Every concrete action: over time, instant, and composed of others.
#pragma once

#include "engine/ActionComposite.hpp"
#include "engine/ActionInstant.hpp"
#include "engine/ActionInterval.hpp"
