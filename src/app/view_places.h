#pragma once

#include <QList>

class DumpView;

// Where the user was in some dump views: caret, selection and scroll position. An operation that
// rewrites a whole view (Read Data Memory, Open) moves the caret byte by byte to the end of the
// memory; when the places go out of scope, each view is put back where the user left it.
class ViewPlaces {
public:
    explicit ViewPlaces(const QList<DumpView *> &views);
    ~ViewPlaces();
    ViewPlaces(const ViewPlaces &) = delete;
    ViewPlaces &operator=(const ViewPlaces &) = delete;

private:
    struct Place {
        DumpView *view = nullptr;
        int anchor = 0;
        int caret = 0;
        int verticalScroll = 0;
        int horizontalScroll = 0;
    };
    QList<Place> m_places;
};
