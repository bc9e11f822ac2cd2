/*
 * Converts text to the runtime's 16-bit integers and to doubles, and doubles to integers.
 * Malformed text raises the type mismatch error and values out of range raise overflow. Each text
 * is stripped of spaces and tabs first; Integer's constructor, integerFromDouble or the finiteness
 * test then checks the range.
 */
#include "convert.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace rt {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

Integer integerFromDouble(double value)
{
    // The test is negated so that NaN, which fails both comparisons, also raises overflow.
    if (!(value >= Integer::kMin && value <= Integer::kMax))
        raise(ErrorNumber::Overflow);
    return Integer(static_cast<int>(value));
}

} // namespace

Integer textToInteger(const QString& text)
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
        if (!isDigit(c))
            raise(ErrorNumber::TypeMismatch);
        // The cap of 32769 keeps magnitude * 10 within int yet stays out of range with either
        // sign. "40000" stops at 32769 and "-40000" gives -32769, both overflow in Integer, while
        // "-32768" reads exactly.
        magnitude = std::min(magnitude * 10 + (c.unicode() - u'0'), Integer::kMax + 2);
    }
    return Integer(negative ? -magnitude : magnitude);
}

QString integerToText(Integer value)
{
    return QString::number(value.value());
}

double textToDouble(const QString& text)
{
    // At least one digit is required, so ".", "1e", "inf" and "nan" are type mismatches, while
    // "5." and ".5" pass.
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
    const QString trimmed = trimBlanks(text).toString();
    if (!number.match(trimmed).hasMatch())
        raise(ErrorNumber::TypeMismatch);
    // The text is a well-formed number here, so a failed conversion means out of range.
    bool ok = false;
    // The C locale takes '.' as the decimal point whatever the desktop's language. "1e999" either
    // fails or gives infinity, and either way is overflow.
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        raise(ErrorNumber::Overflow);
    return value;
}

Integer floorToInteger(double value)
{
    return integerFromDouble(std::floor(value));
}

} // namespace rt
