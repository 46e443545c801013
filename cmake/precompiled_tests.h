#include "precompiled_game.h"

#include <gmock/gmock.h>
