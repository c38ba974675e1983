#pragma once

#include "operation_result.h"
#include "rom_code.h"

#include <functional>

class GatewayLink;

// Called with each device's ROM code the moment its pass has ended with a good CRC, so that the
// list grows while the scan runs and keeps the devices found before a failure.
using DeviceFoundCallback = std::function<void(const RomCode &rom)>;

// Finds every device on the bus with the 1-Wire Search ROM procedure, one bit slot per packet.
// Devices come in the order of their bit strings in bus order (0 before 1 at the first bit
// where they differ). Progress runs from 1 to 100 within each pass. Ends with Completed,
// SendFailed, ReceiveFailed, TwoOnes or CrcError; no closing reset follows the last pass.
[[nodiscard]] OperationResult scanNetwork(GatewayLink &link, const DeviceFoundCallback &found,
                                          const ProgressCallback &progress = {});
