/*
 * Keeps each small field as text in an array indexed by its Field value, so the enumerators must
 * stay 0 to 3.
 */
#include "operation_fields.h"

#include "hex_text.h"

QString PlainOperationFields::text(Field field) const
{
    return m_texts[static_cast<std::size_t>(field)];
}

void PlainOperationFields::setByte(Field field, std::uint8_t value)
{
    m_texts[static_cast<std::size_t>(field)] = hexByteText(value);
}

void PlainOperationFields::setText(Field field, const QString &text)
{
    m_texts[static_cast<std::size_t>(field)] = text;
}
