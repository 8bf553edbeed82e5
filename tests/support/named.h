// Finds a view's widget by its object name, as a test reaches the widgets a view keeps to
// itself. A name that no widget of the type has fails the test at once.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

template <class Widget> Widget* named(const QObject* view, const QString& name) {
    Widget* found = view->findChild<Widget*>(name);
    if (!found)
        throw std::logic_error("no " + std::string(Widget::staticMetaObject.className()) +
                               " named " + name.toStdString() + " in " +
                               view->objectName().toStdString() + " " +
                               view->metaObject()->className());
    return found;
}
