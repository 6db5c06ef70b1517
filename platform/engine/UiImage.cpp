/*
 * Clamps the fill amount on the way in, so that readers need not check it.
 */
#include "platform/engine/UiImage.h"

#include "platform/engine/Fraction.h"

namespace engine {

void UiImage::SetFillAmount(float amount) {
    m_fillAmount = ClampFraction(amount);
}

}  // namespace engine
