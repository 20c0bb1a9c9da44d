/*
 * Evaluates the field's easing cubic, which gives −0.5 at p = 0.5.
 */
#include "modules/fight/core/ease.h"

float Ease::EaseInOut(float p) { return p * p * (6.0f * p - 5.0f); }
