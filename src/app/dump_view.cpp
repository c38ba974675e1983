/*
 * Binds a dump view to a text and a key handler that must both outlive it.
 */
#include "dump_view.h"

#include "dump_keys.h"
#include "dump_text.h"

DumpView::DumpView(DumpText &model, DumpKeyHandler &keys, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_model(model)
    , m_keys(keys)
{
}
