/*
 * Gives each refusal reason its one box text and icon, and builds the text of a refused correction
 * from a key's own box text and a row number; nothing here shows a box, the callers do.
 */
#include "core/refusal.h"

namespace rachomat {

// Each enumerator has its own case returning a fixed text, so a new Refusal needs a case here or
// it falls through to the empty text below.
RefusalText refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::DivisionByZero:
            return {"Dzielenie przez zero", Icon::None};
        case Refusal::NegativeArgument:
            return {"Liczba ujemna !!!, wpisz liczbe dodatnia ", Icon::None};
        case Refusal::NoData:
            return {"Wpisz dane!!!", Icon::Critical};
        case Refusal::UndefinedTangent:
            return {"Tangens nie istnieje dla tego kąta", Icon::Critical};
        case Refusal::UndefinedCotangent:
            return {"Cotangens nie istnieje dla tego kąta", Icon::Critical};
        case Refusal::OutOfRange:
            return {
                "Liczba poza zakresem kalkulatora (największa to około 1,8E+308). "
                "Działanie nie zostało wykonane, nic nie zostało zmienione.",
                Icon::Critical};
        case Refusal::NotANumber:
            return {"Schowek nie zawiera liczby", Icon::None};
        case Refusal::TooManyDigits:
            return {"Liczba ma więcej niż 15 cyfr", Icon::None};
        case Refusal::DamagedDay:
            return {
                "Ta taśma jest uszkodzona albo jej pliku już nie ma: nie zostanie otwarta. "
                "Plik zostaje na dysku bez zmian.",
                Icon::Critical};
    }
    // Reached only when `refusal` holds a value outside the enumerators: an empty text with no
    // icon.
    return {"", Icon::None};
}

// The key's box text comes first, then "\r" and the correction's sentence; rowNumber goes in as
// plain decimal, so 3 ends the text with "pozycja 3.".
std::string correctionRefusedText(std::string_view keysBox, std::size_t rowNumber) {
    return std::string(keysBox) + "\rKorekta nie zosta\u0142a wprowadzona: tak "
           "sko\u0144czy\u0142aby si\u0119 pozycja " + std::to_string(rowNumber) + ".";
}

}  // namespace rachomat
