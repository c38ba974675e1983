#pragma once

#include <QByteArray>

#include <cstdint>

// The bytes an operation reads from or writes into: a data memory or scratchpad image, byte by
// byte, index 0 first. The caller decides where they live: the window hands over the current
// tab's dump view, the command-line tool plain bytes.
class ByteTarget {
public:
    virtual ~ByteTarget() = default;
    [[nodiscard]] virtual int size() const = 0;
    [[nodiscard]] virtual std::uint8_t byteAt(int index) const = 0;
    virtual void setByte(int index, std::uint8_t value) = 0;
};

// Plain bytes: an image without any view.
class PlainBytes : public ByteTarget {
public:
    // `size` erased bytes (0xFF), as a blank chip holds them.
    explicit PlainBytes(int size);
    explicit PlainBytes(QByteArray bytes);

    [[nodiscard]] int size() const override { return static_cast<int>(m_bytes.size()); }
    [[nodiscard]] std::uint8_t byteAt(int index) const override;
    void setByte(int index, std::uint8_t value) override;

    [[nodiscard]] const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
