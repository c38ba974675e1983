/*
 * Forwards each access to the dump view the stored resolver returns at that moment, keeping no
 * bytes itself.
 */
#include "dump_byte_target.h"

#include <utility>

DumpByteTarget::DumpByteTarget(DumpResolver view)
    : m_view(std::move(view))
{ }

// The lambda holds a reference, so the view must outlive its use here.
DumpByteTarget::DumpByteTarget(DumpText &view)
    : m_view([&view]() -> DumpText & { return view; })
{ }

int DumpByteTarget::size() const
{
    return m_view().byteCount();
}

std::uint8_t DumpByteTarget::byteAt(int index) const
{
    return m_view().getDumpByte(index);
}

void DumpByteTarget::setByte(int index, std::uint8_t value)
{
    m_view().putDumpByte(index, value);
}
