#pragma once

#include <cstdint>

// What can go wrong on the gateway's 1-Wire side: the bus and the chips on it. Each is off by
// default.
struct BusFaults {
    // Nothing on the gateway's 1-Wire side: no presence, every slot reads 1.
    bool emptyBus = false;
    // One more device on the bus, whose ROM byte 7 is not the CRC-8 of bytes 0 to 6.
    bool badCrcDevice = false;
    // Every device leaves the bus after this many packets, as if unplugged; 0: never.
    int unplugAfterPackets = 0;
    // Chip faults, given to the chips added with addChip (see faultyChip): a scratchpad offset
    // stored with bit 0 flipped (-1: none), a chip that refuses every copy, and a slow copy.
    int corruptScratchpadOffset = -1;
    bool writeProtected = false;
    // A chip whose first copy takes this long to program instead of 5 ms (0: none), as a chip
    // at the slow end of its range might.
    int slowFirstCopyMs = 0;
    // The chip the chip faults affect, 1 for the first one added; 0: every chip.
    int faultyChip = 0;
};

// What can go wrong on the serial line between the program and the gateway. Each is off by
// default.
struct LineFaults {
    // The n-th reply (counting from 1) is never sent; 0: none.
    int dropReply = 0;
    // The n-th reply (counting from 1) arrives with bit 0 flipped; 0: none.
    int flipReply = 0;
    // This many junk bytes follow every reply.
    int junkBytes = 0;
    // Every reply arrives this much later than the gateway produced it.
    int replyDelayMs = 0;
    // Not a fault of the gateway but of the way to the PC: a USB serial adapter with this
    // latency timer (ms; 0: a plain serial line). It holds the bytes it receives until the timer
    // runs out, that long after the first of them began to wait, and hands them on together.
    int usbLatencyMs = 0;
    // The line goes away after this many packets (once their replies are out); 0: never.
    int lineGoneAfterPackets = 0;
    // The n-th reply (counting from 1) is followed by one extra byte that arrives
    // SimulatedLine::LateExtraByteDelayUs after it: after the program has taken the reply,
    // before its next read command. 0: none.
    int lateExtraByte = 0;
    // A noisy line: each reply is lost, or arrives with one bit flipped, with this probability
    // (the two equally likely), drawn from a generator seeded with faultSeed so that a run can
    // be repeated exactly. 0: never.
    double faultRate = 0.0;
    std::uint64_t faultSeed = 1;
    // No gateway at all: a serial adapter whose TX is joined to its RX (a loopback plug, a
    // wrong cable), so every byte sent comes straight back and nothing reaches a bus.
    bool loopback = false;
};

// Everything that can go wrong with a gateway, its bus and the line to it, as one set of
// options: the command line and the tests set them by name.
struct SimulatorFaults : BusFaults, LineFaults { };
