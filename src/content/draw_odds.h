// The odds of the equipment and skill draws. The rolls and the odds panels both read these tables.
#pragma once

#include "ui/draw_box.h"

namespace torimel {

inline constexpr GradeOdds kGradeOdds{{
    {0.68f, 0.26f, 0.054f, 0.0058f, 0.0002f},
    {0.56f, 0.33f, 0.095f, 0.0144f, 0.0006f},
    {0.44f, 0.37f, 0.16f, 0.0285f, 0.0015f},
    {0.33f, 0.38f, 0.235f, 0.052f, 0.003f},
    {0.22f, 0.36f, 0.32f, 0.094f, 0.006f},
}};

inline constexpr std::array<float, kTiers> kTierOdds{0.4f, 0.27f, 0.18f, 0.1f, 0.05f};

}  // namespace torimel
