#pragma once

#include <map>
#include <vector>

#include "tables/CardType.h"

// The event ids of one stage, by card kind. The tables only append to a pool; a key
// exists only once its first id was appended.
using CardPool = std::map<CardType, std::vector<int>>;
