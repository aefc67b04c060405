#pragma once

#include "engine/scene/Component.h"

// A scene component without data or behaviour; templates may carry it.
class RoloBaseDataManager : public engine::Component {};
