#pragma once

#include "event_log.h"
#include "rom_code.h"

#include <QStringList>

#include <cstdint>
#include <initializer_list>

// A step table written out as log lines ("> 61 55", "~ 10", "< 0F"), to compare with the log of
// what an operation did. The helpers are the table's own vocabulary: a write step is a
// CmdWriteByte packet and its pause; a read step is CmdReadByte, 1 ms, the reply, its pause.
class ExpectedSteps {
public:
    ExpectedSteps &packet(std::initializer_list<std::uint8_t> bytes)
    {
        QByteArray packet;
        for (std::uint8_t byte : bytes)
            packet += static_cast<char>(byte);
        lines.append(EventLog::describe({EventLog::Kind::Sent, packet, 0}));
        return *this;
    }
    ExpectedSteps &pause(int milliseconds)
    {
        lines.append(EventLog::describe({EventLog::Kind::Paused, {}, milliseconds}));
        return *this;
    }
    ExpectedSteps &reply(std::uint8_t value)
    {
        lines.append(EventLog::describe(
            {EventLog::Kind::Received, QByteArray(1, static_cast<char>(value)), 0}));
        return *this;
    }
    ExpectedSteps &reset(int pauseMs) { return packet({0x60}).pause(pauseMs); }
    ExpectedSteps &writeByte(std::uint8_t byte, int pauseMs = 1)
    {
        return packet({0x61, byte}).pause(pauseMs);
    }
    ExpectedSteps &readByte(std::uint8_t value, int pauseMs = 1)
    {
        return packet({0x62}).pause(1).reply(value).pause(pauseMs);
    }
    ExpectedSteps &matchRom(const RomCode &rom)
    {
        reset(1).writeByte(0x55);
        for (std::uint8_t byte : rom)
            writeByte(byte);
        return *this;
    }

    QStringList lines;
};
