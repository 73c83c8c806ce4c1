#pragma once

#include "core/formats.h"
#include "core/outcome.h"
#include "core/vat_rate.h"

// VAT at the rate chosen: +VAT takes a net amount to gross, -VAT a gross amount to net. The VAT
// is rounded to the grosz, half up; the gross or net is a result, rounded by the places.
namespace rachomat {

class Vat {
  public:
    explicit Vat(const Formats& formats) : formats_(formats) {}

    VatRate rate() const { return rate_; }
    void setRate(VatRate rate) { rate_ = rate; }

    // The engine gives the number shown, or the result of a pending operation that the key
    // finished first. A VAT or result beyond the calculator's range throws OutOfRange.
    Outcome add(const Decimal& net) const;
    Outcome remove(const Decimal& gross) const;

  private:
    Outcome shown(Step::Kind kind, const Decimal& amount, const Decimal& vat,
                  const Decimal& result) const;

    const Formats& formats_;
    VatRate rate_ = VatRate::Percent23;
};

}  // namespace rachomat
