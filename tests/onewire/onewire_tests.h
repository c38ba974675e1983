#pragma once

#include "data_memory.h"
#include "dump_byte_target.h"
#include "link_fixture.h"
#include "operation_fields.h"
#include "rom_code.h"

#include <QMetaType>
#include <QObject>

#include <memory>
#include <vector>

// The test classes of this executable; main() runs them one after another.
std::unique_ptr<QObject> makeCodesTest();
std::unique_ptr<QObject> makeScanTest();
std::unique_ptr<QObject> makeDataMemoryTest();
std::unique_ptr<QObject> makeScratchpadTest();
std::unique_ptr<QObject> makeTransferFailureTest();
std::unique_ptr<QObject> makeSimulatedChipTest();
std::unique_ptr<QObject> makePaceTest();
std::unique_ptr<QObject> makeFastPaceTest();

// The ROM codes of the public 1-Wire documents, all with a good CRC.
inline const RomCode RomA{0x10, 0x21, 0xF5, 0x35, 0x03, 0x08, 0x00, 0x55};
inline const RomCode RomB{0x10, 0x67, 0xC6, 0x69, 0x73, 0x51, 0xFF, 0x8D};
inline const RomCode RomC{0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00, 0xA2};

using RomList = std::vector<RomCode>;

// Everything one DS24B33 operation needs around a scripted link: the views, the fields and a
// record of the progress bar.
struct OperationBench {
    ScriptedLinkFixture gateway;
    DumpText memory{ds24b33::DataMemorySize};
    DumpText scratchpad{ds24b33::ScratchpadSize};
    PlainOperationFields fields;
    std::vector<int> progress;
    RomCode rom = RomB;

    [[nodiscard]] DeviceContext device()
    {
        return {gateway.link, rom, fields, [this](int percent) { progress.push_back(percent); }};
    }
    // The views as the operations see them, as the window hands them over.
    [[nodiscard]] DumpByteTarget &memoryView() { return m_memoryBytes; }
    [[nodiscard]] DumpByteTarget &scratchpadView() { return m_scratchpadBytes; }

private:
    DumpByteTarget m_memoryBytes{memory};
    DumpByteTarget m_scratchpadBytes{scratchpad};
};

// The replies a healthy chip gives to one page of Write Data Memory: after the data the CRC-16
// and 0xFF, then the page address, E/S 0x1F, the data again and 0xFF, then the copy pattern.
void queueGoodPage(ScriptedPort &script, int page, const QByteArray &data);

Q_DECLARE_METATYPE(RomCode)
Q_DECLARE_METATYPE(RomList)
Q_DECLARE_METATYPE(OperationStatus)
Q_DECLARE_METATYPE(Field)
