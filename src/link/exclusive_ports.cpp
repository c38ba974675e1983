#include "exclusive_ports.h"

#include <QMutex>
#include <QSet>

#include <memory>

namespace {

struct HeldNames {
    QMutex mutex;
    QSet<QString> names;
};

// Delegates everything to the port it wraps, and holds its name while it is open.
class ExclusivePort : public Port {
public:
    ExclusivePort(std::unique_ptr<Port> port, std::shared_ptr<HeldNames> held)
        : m_port(std::move(port))
        , m_held(std::move(held))
    { }
    ~ExclusivePort() override { release(); }

    [[nodiscard]] PortOpenResult open(const QString &name) override
    {
        release();
        const QString key = name.toCaseFolded();
        {
            QMutexLocker lock(&m_held->mutex);
            if (m_held->names.contains(key))
                return {PortFailure::Busy, {}};
            m_held->names.insert(key);
        }
        const PortOpenResult opened = m_port->open(name);
        if (opened.ok()) {
            m_name = key;
        } else {
            QMutexLocker lock(&m_held->mutex);
            m_held->names.remove(key);
        }
        return opened;
    }
    [[nodiscard]] PortConfigureResult configure() override { return m_port->configure(); }
    void clearQueues() override { m_port->clearQueues(); }
    [[nodiscard]] bool write(const QByteArray &bytes, int timeoutMs) override
    {
        return m_port->write(bytes, timeoutMs);
    }
    [[nodiscard]] qint64 bytesWaiting() override { return m_port->bytesWaiting(); }
    void waitForBytes(int timeoutMs) override { m_port->waitForBytes(timeoutMs); }
    [[nodiscard]] QByteArray read(qint64 maxBytes) override { return m_port->read(maxBytes); }
    void close() override
    {
        m_port->close();
        release();
    }
    [[nodiscard]] bool isOpen() const override { return m_port->isOpen(); }
    [[nodiscard]] AdapterLatency adapterLatency() const override
    {
        return m_port->adapterLatency();
    }

private:
    void release()
    {
        if (m_name.isEmpty())
            return;
        QMutexLocker lock(&m_held->mutex);
        m_held->names.remove(m_name);
        m_name.clear();
    }

    std::unique_ptr<Port> m_port;
    std::shared_ptr<HeldNames> m_held;
    QString m_name;
};

} // namespace

PortFactory exclusivePortFactory(PortFactory ports)
{
    auto held = std::make_shared<HeldNames>();
    return [ports = std::move(ports), held](const QString &name) -> std::unique_ptr<Port> {
        std::unique_ptr<Port> port = ports(name);
        if (!port)
            return nullptr;
        return std::make_unique<ExclusivePort>(std::move(port), held);
    };
}
