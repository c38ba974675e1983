#pragma once

#include <QAbstractScrollArea>

class DumpText;
class DumpKeyHandler;

// Placeholder for the dump view widget: paints a DumpText on a fixed character grid.
class DumpView : public QAbstractScrollArea {
    Q_OBJECT

public:
    DumpView(DumpText &model, DumpKeyHandler &keys, QWidget *parent = nullptr);

    [[nodiscard]] DumpText &model() { return m_model; }

private:
    DumpText &m_model;
    DumpKeyHandler &m_keys;
};
