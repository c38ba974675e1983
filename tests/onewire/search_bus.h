#pragma once

#include "rom_code.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// Devices on a 1-Wire line as Search ROM sees them, for a ScriptedPort's responder: in each pair
// of read slots every device still taking part drives its bit and then the complement, the line
// reads the wired-AND of them, and a write slot drops the devices whose bit differs. A reset
// brings them all back. Read slots answer 0x0F for 0 and `oneReply` for 1.
class SearchBus {
public:
    explicit SearchBus(std::vector<RomCode> roms, std::uint8_t oneReply = 0xFF)
        : m_roms(std::move(roms))
        , m_taking(m_roms.size(), true)
        , m_oneReply(oneReply)
    { }

    QByteArray operator()(const QByteArray &packet)
    {
        switch (static_cast<std::uint8_t>(packet.at(0))) {
        case 0x60:
            m_taking.assign(m_roms.size(), true);
            m_bit = 0;
            m_complement = false;
            return {};
        case 0x64: {
            bool line = true;
            for (std::size_t i = 0; i < m_roms.size(); ++i) {
                if (m_taking[i])
                    line = line && (bit(i) != m_complement);
            }
            m_complement = !m_complement;
            return QByteArray(1, static_cast<char>(line ? m_oneReply : 0x0F));
        }
        case 0x63: {
            const bool direction = packet.at(1) != 0;
            for (std::size_t i = 0; i < m_roms.size(); ++i)
                m_taking[i] = m_taking[i] && bit(i) == direction;
            ++m_bit;
            m_complement = false;
            return {};
        }
        default:
            return {};
        }
    }

private:
    [[nodiscard]] bool bit(std::size_t device) const
    {
        return ((m_roms[device][static_cast<std::size_t>(m_bit / 8)] >> (m_bit % 8)) & 1) != 0;
    }

    std::vector<RomCode> m_roms;
    std::vector<bool> m_taking;
    std::uint8_t m_oneReply;
    int m_bit = 0;
    bool m_complement = false;
};
