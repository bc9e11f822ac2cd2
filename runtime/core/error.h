/*
 * Numbers the runtime's errors, names them for the error box, and carries a number as a C++
 * exception. raise throws a RuntimeError holding it, and the code that catches it reads number()
 * and can pass that to errorText.
 */
#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace rt {

// The runtime's error numbers, as its error box shows them.
enum class ErrorNumber : int {
    InvalidCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    TypeMismatch = 13,
    InternalError = 51,
    InvalidPropertyValue = 380,
};

inline QString errorText(ErrorNumber number)
{
    static constexpr std::pair<ErrorNumber, const char*> kTexts[] = {
        {ErrorNumber::InvalidCall, "Invalid procedure call or argument"},
        {ErrorNumber::Overflow, "Overflow"},
        {ErrorNumber::OutOfMemory, "Out of memory"},
        {ErrorNumber::TypeMismatch, "Type mismatch"},
        {ErrorNumber::InternalError, "Internal error"},
        {ErrorNumber::InvalidPropertyValue, "Invalid property value"},
    };
    for (const auto& [known, text] : kTexts)
        if (known == number)
            return QString::fromLatin1(text);
    // Any number outside the table, such as an int cast to ErrorNumber, gets this generic text.
    return QStringLiteral("Application-defined or object-defined error");
}

class RuntimeError : public std::exception
{
public:
    explicit RuntimeError(ErrorNumber number)
        : m_number(number)
    {}

    ErrorNumber number() const { return m_number; }

private:
    ErrorNumber m_number;
};

[[noreturn]] inline void raise(ErrorNumber number)
{
    throw RuntimeError(number);
}

} // namespace rt
