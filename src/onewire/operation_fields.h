#pragma once

#include "operation_result.h"

#include <QString>

#include <array>
#include <cstdint>

// The small fields as the device operations reach them. The window implements this on its edit
// boxes, so that a field shows its byte the moment the byte arrives from the chip.
class OperationFields {
public:
    virtual ~OperationFields() = default;
    [[nodiscard]] virtual QString text(Field field) const = 0;
    // Shows the byte as two upper-case hexadecimal digits.
    virtual void setByte(Field field, std::uint8_t value) = 0;
};

// Fields without a window: for the command-line tool and for tests. All four start as "00",
// like the window's.
class PlainOperationFields : public OperationFields {
public:
    [[nodiscard]] QString text(Field field) const override;
    void setByte(Field field, std::uint8_t value) override;
    void setText(Field field, const QString &text);

private:
    std::array<QString, 4> m_texts{QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"),
                                   QStringLiteral("00")};
};
