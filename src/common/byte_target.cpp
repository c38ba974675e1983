/*
 * Holds an image in a QByteArray and converts between char and std::uint8_t on access; indexes
 * must be below size().
 */
#include "byte_target.h"

#include <utility>

PlainBytes::PlainBytes(int size)
    : m_bytes(size, '\xFF')
{ }

PlainBytes::PlainBytes(QByteArray bytes)
    : m_bytes(std::move(bytes))
{ }

std::uint8_t PlainBytes::byteAt(int index) const
{
    return static_cast<std::uint8_t>(m_bytes.at(index));
}

void PlainBytes::setByte(int index, std::uint8_t value)
{
    m_bytes[index] = static_cast<char>(value);
}
