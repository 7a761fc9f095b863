#pragma once

#include <QColor>
#include <QHash>
#include <QWidget>

class QToolButton;

namespace sarvello {

// A control bar docked at one side of the frame: the navigation bar and the control bars of the views. It colours
// its controls from two maps keyed by control id (the key -1 stands for every static text), and it collapses to a
// strip of 13 pixels and expands again to its saved size, sliding there unless animation is off.
//
// Controls are found by the property "controlId"; the bar's content keeps its saved size while the bar slides, so
// it is cut off rather than squeezed, and it is hidden while only the strip is left.
class CColorDialogBar : public QWidget {
    Q_OBJECT

public:
    enum class Side { Left, Right, Top, Bottom };
    static constexpr int kAllStatics = -1;

    CColorDialogBar(int id, Side side, int savedSize, QWidget* parent = nullptr);

    int id() const { return m_id; }
    Side side() const { return m_side; }

    // The widget shown in the bar; the bar takes ownership.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    QToolButton* cornerButton() const { return m_corner; }

    void setTextColor(int controlId, const QColor& color);
    void setBackgroundColor(int controlId, const QColor& color);
    QColor textColor(int controlId) const { return m_textColors.value(controlId); }
    // Applies both maps to the controls of the content; done again whenever the content changes.
    void applyColors();

    // The width of a bar docked left or right, the height of one docked at the top or the bottom.
    int barSize() const;
    int savedSize() const { return m_savedSize; }
    bool isExpanded() const { return barSize() == m_savedSize; }

    // Collapses an expanded bar, expands any other.
    void toggle();
    void collapse() { slideTo(kCollapsed); }
    void expand() { slideTo(m_savedSize); }

    // Off in tests: the bar jumps to its new size at once.
    static void setAnimated(bool animated);

signals:
    // The bar reached a new size; `expanded` tells whether that is its saved size.
    void slid(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kCollapsed = 13;

    void setBarSize(int size);
    void slideTo(int target);
    void updateCornerArrow();
    void placeChildren();

    int m_id;
    Side m_side;
    int m_savedSize;
    QWidget* m_content = nullptr;
    QToolButton* m_corner = nullptr;
    QHash<int, QColor> m_textColors;
    QHash<int, QColor> m_backgroundColors;
};

} // namespace sarvello
