#pragma once

#include "byte_target.h"
#include "dump_text.h"

// A dump view as a byte target: a byte is stored with putDumpByte, so that its pair and its
// character cell show it at once, and read from its pair with getDumpByte. The view is asked
// for anew on every access, so that the window can hand over "the current tab's view".
class DumpByteTarget : public ByteTarget {
public:
    explicit DumpByteTarget(DumpResolver view);
    explicit DumpByteTarget(DumpText &view);

    [[nodiscard]] int size() const override;
    [[nodiscard]] std::uint8_t byteAt(int index) const override;
    void setByte(int index, std::uint8_t value) override;

private:
    DumpResolver m_view;
};
