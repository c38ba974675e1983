#include "view_places.h"

#include "dump_text.h"
#include "dump_view.h"

#include <QScrollBar>

ViewPlaces::ViewPlaces(const QList<DumpView *> &views)
{
    for (DumpView *view : views)
        m_places.append({view, view->model().anchor(), view->model().caret(),
                         view->verticalScrollBar()->value(), view->horizontalScrollBar()->value()});
}

ViewPlaces::~ViewPlaces()
{
    for (const Place &place : m_places) {
        // The caret first: placing it scrolls to it; then the scroll position the user had.
        place.view->model().setCaret(place.anchor);
        place.view->model().moveCaretKeepingAnchor(place.caret);
        place.view->verticalScrollBar()->setValue(place.verticalScroll);
        place.view->horizontalScrollBar()->setValue(place.horizontalScroll);
    }
}
