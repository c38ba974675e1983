// The dump view's marks (bytes that differ from the chip) and the files dropped onto it.
#include "dump_view.h"

#include "dump_selection.h"
#include "dump_text.h"
#include "hex_text.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include <algorithm>

namespace {

// The one local .bin or .hex file a drag carries, or nothing: text, several files or files of
// another kind are not for a dump.
QString droppedDataFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString fileName = url.toLocalFile();
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("bin") && suffix != QLatin1String("hex"))
        return {};
    return fileName;
}

} // namespace

void DumpView::setMarkedBytes(const QList<int> &bytes)
{
    m_markedBytes = bytes;
    std::sort(m_markedBytes.begin(), m_markedBytes.end());
    updateAccessibleDescription();
    viewport()->update();
}

bool DumpView::forgetMarksAt(int position, int length)
{
    if (m_markedBytes.isEmpty())
        return false;
    const auto before = m_markedBytes.size();
    if (length >= m_model.length()) {
        m_markedBytes.clear();
    } else {
        for (int p = position; p < position + length; ++p) {
            if (const auto byte = byteOfCell(m_model.layout(), p))
                m_markedBytes.removeOne(*byte);
        }
    }
    if (m_markedBytes.size() == before)
        return false;
    updateAccessibleDescription();
    return true;
}

void DumpView::updateAccessibleDescription()
{
    // A screen reader hears the differing addresses; the colour alone would tell it nothing.
    if (m_markedBytes.isEmpty()) {
        setAccessibleDescription(QString());
        return;
    }
    QStringList addresses;
    for (const int byte : std::as_const(m_markedBytes))
        addresses += hexAddressText(byte);
    setAccessibleDescription(tr("Differs from the chip at %1").arg(addresses.join(u", ")));
}

void DumpView::setFieldShades(const QByteArray &shades)
{
    m_fieldShades = shades;
    viewport()->update();
}

void DumpView::setInspectedBytes(ByteRange bytes)
{
    if (bytes == m_inspectedBytes)
        return;
    m_inspectedBytes = bytes;
    viewport()->update();
}

QColor DumpView::fieldShadeColour(int shade)
{
    // Pale enough that the text on them keeps its contrast, and apart from the marks' amber.
    return shade == 1 ? QColor(0xDC, 0xEB, 0xFA) : QColor(0xE1, 0xF5, 0xDC);
}

void DumpView::setAcceptsFileDrops(bool accepts)
{
    m_acceptsFileDrops = accepts;
    setAcceptDrops(accepts);
    viewport()->setAcceptDrops(accepts);
}

void DumpView::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_acceptsFileDrops && !droppedDataFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void DumpView::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_acceptsFileDrops && !droppedDataFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void DumpView::dropEvent(QDropEvent *event)
{
    const QString fileName = m_acceptsFileDrops ? droppedDataFile(event->mimeData()) : QString();
    if (fileName.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit fileDropped(fileName);
}
