#pragma once

// The runtime's 16-bit signed integer, and its conversions from and to texts and doubles.

#include "runtime/core/error.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>

namespace rt {

// The runtime's 16-bit signed integer. Arithmetic whose result leaves -32768..32767 raises
// the overflow error; since the result is checked before it is stored, a variable that an
// overflowing `+=` was meant to change keeps its old value.
class Integer
{
public:
    static constexpr int kMin = -32768;
    static constexpr int kMax = 32767;

    constexpr Integer() = default;
    // Implicit, so that game code reads `intQuarter = 1;`. Out of range raises overflow.
    constexpr Integer(int value)
        : m_value(checked(value))
    {}

    constexpr std::int16_t value() const { return m_value; }
    constexpr explicit operator int() const { return m_value; }
    // Exact: every 16-bit value is a single-precision value.
    constexpr explicit operator float() const { return m_value; }

    friend constexpr Integer operator+(Integer a, Integer b)
    {
        return Integer(int(a.m_value) + int(b.m_value));
    }
    constexpr Integer& operator+=(Integer other) { return *this = *this + other; }

    friend constexpr bool operator==(Integer, Integer) = default;
    friend constexpr auto operator<=>(Integer, Integer) = default;

private:
    static constexpr std::int16_t checked(int value)
    {
        if (value < kMin || value > kMax)
            raise(ErrorNumber::Overflow);
        return static_cast<std::int16_t>(value);
    }

    std::int16_t m_value = 0;
};

// Blanks (spaces and tabs) around a number are no part of it.
inline QStringView trimBlanks(QStringView text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

// Text to a 16-bit integer: decimal digits, a sign right before them if any, blanks around.
// Anything else, the empty text included, is a type mismatch; a number out of range, overflow.
inline Integer textToInteger(const QString& text)
{
    QStringView number = trimBlanks(text);
    bool negative = false;
    if (!number.isEmpty() && (number.front() == u'+' || number.front() == u'-')) {
        negative = number.front() == u'-';
        number = number.sliced(1);
    }
    if (number.isEmpty())
        raise(ErrorNumber::TypeMismatch);
    // Accumulate with a cap so that any number of digits is read without overflowing here.
    int magnitude = 0;
    for (QChar c : number) {
        if (c < u'0' || c > u'9')
            raise(ErrorNumber::TypeMismatch);
        magnitude = std::min(magnitude * 10 + (c.unicode() - u'0'), Integer::kMax + 2);
    }
    return Integer(negative ? -magnitude : magnitude);
}

// Decimal digits, "-" for negatives, no blanks.
inline QString integerToText(Integer value)
{
    return QString::number(value.value());
}

// Text to a double: digits with an optional sign, fraction and exponent, blanks around.
// Anything else is a type mismatch; a number beyond a double's range is an overflow.
inline double textToDouble(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
    const QString trimmed = trimBlanks(text).toString();
    if (!number.match(trimmed).hasMatch())
        raise(ErrorNumber::TypeMismatch);
    // The text is a well-formed number here, so a failed conversion means out of range.
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        raise(ErrorNumber::Overflow);
    return value;
}

// Floor of a double as a 16-bit integer; overflow outside the range (and for NaN).
inline Integer floorToInteger(double value)
{
    const double floor = std::floor(value);
    if (!(floor >= Integer::kMin && floor <= Integer::kMax))
        raise(ErrorNumber::Overflow);
    return Integer(static_cast<int>(floor));
}

} // namespace rt
