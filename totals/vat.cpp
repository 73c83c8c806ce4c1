#include "totals/vat.h"

#include <string>

namespace rachomat {
namespace {

// To the grosz, half a grosz and more away from zero.
Decimal toTheGrosz(const Decimal& x) {
    return checked(x.rounded(2, Rounding::HalfUp));
}

}  // namespace

// VAT = net * rate / 100; gross = net + VAT.
Outcome Vat::add(const Decimal& net) const {
    const Decimal vat = toTheGrosz(net * percentOf(rate_) / 100);
    const Decimal gross = checked(formats_.rounded(checked(net + vat)));
    return shown(Step::Kind::AddVat, net, vat, gross);
}

// VAT = gross * rate / (100 + rate), the part of the gross that is VAT; net = gross - VAT.
Outcome Vat::remove(const Decimal& gross) const {
    const int percent = percentOf(rate_);
    const Decimal vat = toTheGrosz(gross * percent / (100 + percent));
    const Decimal net = checked(formats_.rounded(checked(gross - vat)));
    return shown(Step::Kind::RemoveVat, gross, vat, net);
}

// The result is shown as a result and is the next operand, as a function key's is; the panels
// show the amount taken, the VAT and what was done ("+VAT 23%").
Outcome Vat::shown(Step::Kind kind, const Decimal& amount, const Decimal& vat,
                   const Decimal& result) const {
    const int percent = percentOf(rate_);
    Outcome o;
    o.show(result, formats_.signedText(result, true));
    o.panel(Panel::Memory, formats_.plainText(amount));
    o.panel(Panel::Result, formats_.plainText(vat));
    o.panel(Panel::Operation,
            std::string(kind == Step::Kind::AddVat ? "+VAT " : "-VAT ") + wordOf(rate_) + "%");
    o.step = Step::vat(kind, amount, percent, vat, result);
    o.startNewNumber = true;
    o.newNumber = true;
    return o;
}

}  // namespace rachomat
