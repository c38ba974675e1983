#pragma once

// Placeholder: the keyboard editing logic (UpdateDumpCell, the key-down and character handlers)
// lives here, shared by all six views because EraseFlag is one flag for the whole window.
class DumpKeyHandler {
public:
    bool EraseFlag = false;
};
