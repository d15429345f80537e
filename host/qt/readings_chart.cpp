/*
 * Samples the instrument's readings at a fixed period while it is on and charts pressure, RPM and
 * temperature on one time axis, with alarm spans shaded and switched-on alarm limits as dashed
 * lines. sample appends a Sample and a trace row, then refresh picks the window of time to show;
 * if nothing but one new sample changed since the last drawing, addPoints appends it, else redraw
 * rebuilds every series from samples_. shown_ and shownSamples_ record what the series hold and
 * are what refresh compares against. The samples can be saved as CSV and the chart as PNG or SVG.
 */
#include "host/qt/readings_chart.h"

#include <algorithm>
#include <cmath>

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolBar>
#include <QValueAxis>
#include <QVBoxLayout>

#include "firmware/measure/pressure.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/measure/temperature.h"
#include "firmware/measure/pressure_text.h"
#include "firmware/state/alarms.h"
#include "host/powercycle.h"
#include "host/qt/file_dialogs.h"
#include "host/qt/notice.h"
#include "host/qt/pcmain.h"
#include "host/trace.h"

namespace {

// Indexes axes_, series_ and Colours, and picks the pair in limits_ at q*2 (low) and q*2+1 (high).
enum Quantity { Pressure, Rpm, Temperature };

// One colour per quantity, shared by its axis, line and limit lines; the alarm shade is mostly
// transparent, so the lines show through it.
const QColor Colours[] = {QColor(30, 90, 200), QColor(20, 140, 60), QColor(220, 110, 0)};
const QColor AlarmShade(230, 0, 0, 40);

// The scroll bar counts in samples' worth of time.
constexpr double ScrollStep = ReadingsChart::SampleMilliseconds / 1000.0;

// Following the instrument, the time axis moves on by this much at a time.
constexpr double FollowStepSeconds = 10;

QString QuantityTitle(Quantity quantity)
{
    switch (quantity) {
    case Pressure:
        return QString("Pressure (%1)").arg(PressureUnitName(Settings.PressureUnit));
    case Rpm:
        return "RPM";
    case Temperature:
        break;
    }
    // TemperatureUnit 1 gives Fahrenheit; any other value gives Celsius, as value() converts.
    return Settings.TemperatureUnit == 1 ? "Temperature (°F)" : "Temperature (°C)";
}

// The alarm limits of a quantity in its unit, and whether each is switched on.
std::array<ReadingsChart::Limit, 2> Limits(Quantity quantity)
{
    // Pressure limits are scaled by PressureUnitStep as value() scales pressure readings, so the
    // limits and the line share the axis.
    const double step = PressureUnitStep();
    switch (quantity) {
    case Pressure:
        return {{{Settings.PressureLowAlarm * step, Settings.PressureLowAlarmOn == 1},
                 {Settings.PressureHighAlarm * step, Settings.PressureHighAlarmOn == 1}}};
    case Rpm:
        return {{{static_cast<double>(Settings.RpmLowAlarm), Settings.RpmLowAlarmOn == 1},
                 {static_cast<double>(Settings.RpmHighAlarm), Settings.RpmHighAlarmOn == 1}}};
    case Temperature:
        break;
    }
    return {{{static_cast<double>(Settings.TemperatureLowAlarm), Settings.TemperatureLowAlarmOn == 1},
             {static_cast<double>(Settings.TemperatureHighAlarm), Settings.TemperatureHighAlarmOn == 1}}};
}

QValueAxis *AddAxis(QChart *chart, Qt::Alignment side, const QColor &colour)
{
    auto *axis = new QValueAxis;
    axis->setLinePenColor(colour);
    axis->setLabelsColor(colour);
    axis->setTitleBrush(colour);
    // Only the left axis draws a grid, so the three value axes do not lay three grids over each
    // other.
    axis->setGridLineVisible(side == Qt::AlignLeft);
    chart->addAxis(axis, side);
    return axis;
}

QLineSeries *AddSeries(QChart *chart, const QString &name, const QPen &pen, QValueAxis *x, QValueAxis *y)
{
    auto *series = new QLineSeries;
    series->setObjectName(name);
    series->setName(name);
    series->setPen(pen);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
}

// commit replaces the target only if every write succeeded; an empty string means the file was
// written.
QString Written(QSaveFile &file)
{
    return file.commit() ? QString() : file.errorString();
}

}  // namespace

ReadingsChart::ReadingsChart(TForm1 &form) : QMainWindow(&form, Qt::Window), form_(form)
{
    setObjectName("ReadingsChart");
    setWindowTitle("QVX-7 readings");
    resize(900, 560);

    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    time_ = new QValueAxis;
    time_->setTitleText("Time since the window opened (s)");
    time_->setLabelFormat("%.0f");
    time_->setTickCount(7);
    chart->addAxis(time_, Qt::AlignBottom);

    // A hidden 0 to 1 axis: the area under alarmEdge_ fills the whole height where it is 1 and
    // nothing where it is 0.
    alarmAxis_ = new QValueAxis;
    alarmAxis_->setRange(0, 1);
    alarmAxis_->setVisible(false);
    chart->addAxis(alarmAxis_, Qt::AlignRight);
    alarmEdge_ = new QLineSeries(chart);
    alarms_ = new QAreaSeries(alarmEdge_);
    alarms_->setObjectName("alarms");
    alarms_->setName("alarm active");
    alarms_->setColor(AlarmShade);
    alarms_->setBorderColor(Qt::transparent);
    chart->addSeries(alarms_);
    alarms_->attachAxis(time_);
    alarms_->attachAxis(alarmAxis_);

    const Qt::Alignment sides[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    const char *names[] = {"pressure", "RPM", "temperature"};
    for (int q = Pressure; q <= Temperature; ++q) {
        axes_[q] = AddAxis(chart, sides[q], Colours[q]);
        series_[q] = AddSeries(chart, names[q], QPen(Colours[q], 2), time_, axes_[q]);
        for (int end = 0; end < 2; ++end) {
            QLineSeries *limit = AddSeries(chart, QString(names[q]) + (end == 0 ? " low alarm" : " high alarm"),
                                           QPen(Colours[q], 1, Qt::DashLine), time_, axes_[q]);
            // Limit lines stay out of the legend, which names only the quantities and the alarm
            // shade.
            chart->legend()->markers(limit).first()->setVisible(false);
            // RPM's high limit, for one, sits at 1*2+1 = 3.
            limits_[static_cast<size_t>(q * 2 + end)] = limit;
        }
    }

    view_ = new QChartView(chart);
    view_->setRenderHint(QPainter::Antialiasing);
    scroll_ = new QScrollBar(Qt::Horizontal);
    scroll_->setObjectName("TimeScroll");
    // Nothing to scroll until samples exceed the shown span.
    scroll_->setRange(0, 0);
    connect(scroll_, &QScrollBar::valueChanged, this, &ReadingsChart::scrolled);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    layout->addWidget(scroll_);
    setCentralWidget(central);

    // Buttons rather than a menu: nothing here opens a nested event loop.
    QToolBar *tools = addToolBar("Save");
    tools->setMovable(false);
    connect(tools->addAction("Save CSV..."), &QAction::triggered, this,
            [this] { saveWithDialog("Save the readings as CSV", ".csv", "CSV files (*.csv)", &ReadingsChart::saveCsv); });
    connect(tools->addAction("Save PNG..."), &QAction::triggered, this,
            [this] { saveWithDialog("Save the chart as PNG", ".png", "PNG pictures (*.png)", &ReadingsChart::savePng); });
    connect(tools->addAction("Save SVG..."), &QAction::triggered, this,
            [this] { saveWithDialog("Save the chart as SVG", ".svg", "SVG pictures (*.svg)", &ReadingsChart::saveSvg); });

    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(SampleMilliseconds);
    connect(timer_, &QTimer::timeout, this, &ReadingsChart::sample);
    timer_->start();
    // Lays the axes out before the first sample arrives.
    refresh();
}

ReadingsChart::~ReadingsChart() = default;

QChart *ReadingsChart::chart() const { return view_->chart(); }

// The CSV is the trace header followed by one row per sample, as sample recorded them.
std::string ReadingsChart::csv() const { return TraceHeader() + rows_; }

QString ReadingsChart::saveCsv(const QString &path) const
{
    QSaveFile file(path);
    const std::string text = csv();
    // A short write counts as failure too; the save file is then not committed, so the target is
    // untouched.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        return file.errorString();
    }
    return Written(file);
}

QString ReadingsChart::savePng(const QString &path) const
{
    QSaveFile file(path);
    // The picture is the chart view as drawn on screen, at its present size.
    if (!file.open(QIODevice::WriteOnly) || !view_->grab().save(&file, "PNG")) {
        return file.errorString();
    }
    return Written(file);
}

QString ReadingsChart::saveSvg(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(view_->size());
    svg.setViewBox(view_->rect());
    svg.setTitle(windowTitle());
    QPainter painter(&svg);
    view_->render(&painter);
    // The painter ends before the commit, so the SVG is complete when it replaces the file.
    painter.end();
    return Written(file);
}

void ReadingsChart::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // sample skips drawing while the window is hidden, so showing it catches up on everything
    // missed.
    refresh();
}

void ReadingsChart::sample()
{
    // While the instrument is off nothing is recorded, and the time axis shows a gap.
    if (!InstrumentOn()) {
        return;
    }
    const uint64_t now = form_.elapsedMilliseconds();
    // Time in seconds from the panel's clock, which runs faster with a faster play.
    samples_.push_back({static_cast<double>(now) / 1000.0, Readings.PressureMbar, Readings.Rpm,
                        Readings.TemperatureCelsius, AlarmFlags});
    rows_ += TraceRow(now);
    if (isVisible()) {
        refresh();
    }
    emit sampled();
}

void ReadingsChart::scrolled(int value)
{
    // Dragging the bar to its right end resumes following; any other position holds the view
    // still.
    following_ = value == scroll_->maximum();
    refresh();
}

// Following the instrument, the time axis moves on in whole steps, and
// between two steps a sample only adds its point: the chart's layout is
// worked out again only when an axis changes, which costs far more than
// drawing the lines.
void ReadingsChart::refresh()
{
    const double last = samples_.empty() ? 0 : samples_.back().seconds;
    // The bar counts the sample periods by which the newest sample lies past the first shown span;
    // it stays 0 until then.
    const int scrollEnd = static_cast<int>(std::max(0.0, last - ShownSeconds) / ScrollStep);
    {
        // Blocked so that setting the range and value does not call scrolled, which would reset
        // following_ and call refresh again.
        const QSignalBlocker quiet(scroll_);
        scroll_->setRange(0, scrollEnd);
        scroll_->setPageStep(static_cast<int>(ShownSeconds / ScrollStep));
        if (following_) {
            scroll_->setValue(scrollEnd);
        }
    }
    // Following, the right edge rounds up to a whole 10 s: a newest sample at 43.2 s shows up to
    // 50 s, never less than one span.
    const double to = following_ ? std::max(ShownSeconds, std::ceil(last / FollowStepSeconds) * FollowStepSeconds)
                                 : scroll_->value() * ScrollStep + ShownSeconds;
    // The units and limits are part of the view, so changing a setting makes the comparison below
    // fail and forces a redraw.
    View view{to - ShownSeconds, to, Settings.PressureUnit, Settings.TemperatureUnit, {}};
    for (int q = Pressure; q <= Temperature; ++q) {
        const std::array<Limit, 2> limits = Limits(static_cast<Quantity>(q));
        std::copy(limits.begin(), limits.end(), view.limits.begin() + q * 2);
    }
    // The cheap path needs the same view and exactly one sample more than is drawn; a scroll, a
    // skipped sample or a settings change falls to redraw.
    if (view == shown_ && following_ && !samples_.empty() && shownSamples_ + 1 == samples_.size()) {
        addPoints(samples_.back());
        shownSamples_ = samples_.size();
        return;
    }
    shown_ = view;
    shownSamples_ = samples_.size();
    redraw();
}

double ReadingsChart::value(const Sample &sample, int quantity)
{
    switch (quantity) {
    case Pressure:
        return ConvertPressureUnit(sample.mbar) * PressureUnitStep();
    case Rpm:
        return static_cast<double>(sample.rpm);
    default:
        // Every quantity other than pressure and RPM is treated as temperature.
        return static_cast<double>(Settings.TemperatureUnit == 1 ? CelsiusToFahrenheit(sample.celsius)
                                                                 : sample.celsius);
    }
}

// The newest sample, drawn onto what is shown; an axis widens only when the
// sample lies beyond it.
void ReadingsChart::addPoints(const Sample &sample)
{
    const double alarm = sample.alarmFlags != 0 ? 1 : 0;
    // A change of alarm state adds a point at the same time at the old level, so the shade rises
    // as a step: from 0 to 1 at t gives (t, 0) then (t, 1).
    if (alarmEdge_->count() > 0 && alarmEdge_->at(alarmEdge_->count() - 1).y() != alarm) {
        alarmEdge_->append(sample.seconds, 1 - alarm);
    }
    alarmEdge_->append(sample.seconds, alarm);
    for (int q = Pressure; q <= Temperature; ++q) {
        const double y = value(sample, q);
        series_[q]->append(sample.seconds, y);
        // Only a value outside the axis widens it, keeping the old range on the other side.
        if (y < axes_[q]->min() || y > axes_[q]->max()) {
            fitAxis(q, std::min(y, axes_[q]->min()), std::max(y, axes_[q]->max()));
        }
    }
}

// Everything in view again, from the samples, in the units the instrument
// shows now.
void ReadingsChart::redraw()
{
    const double from = shown_.from;
    const double to = shown_.to;
    time_->setRange(from, to);
    // The binary searches pick samples with from ≤ seconds ≤ to and need samples_ ordered by time.
    const auto first = std::lower_bound(samples_.begin(), samples_.end(), from,
                                        [](const Sample &s, double t) { return s.seconds < t; });
    const auto end = std::upper_bound(first, samples_.end(), to, [](double t, const Sample &s) { return t < s.seconds; });

    QList<QPointF> edge;
    bool alarm = false;
    for (auto s = first; s != end; ++s) {
        const bool now = s->alarmFlags != 0;
        // The same vertical step as addPoints, skipped for the first sample, which has no earlier
        // level.
        if (now != alarm && s != first) {
            edge.append({s->seconds, alarm ? 1.0 : 0.0});
        }
        edge.append({s->seconds, now ? 1.0 : 0.0});
        alarm = now;
    }
    alarmEdge_->replace(edge);

    for (int q = Pressure; q <= Temperature; ++q) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(end - first));
        // Pressure and RPM are read from 0 up, temperature from where it lies.
        double low = 0;
        double high = 0;
        // For pressure and RPM any starts true, so low and high start at 0 and the range always
        // holds 0; temperature's first value sets both.
        bool any = q != Temperature;
        const auto include = [&](double y) {
            low = any ? std::min(low, y) : y;
            high = any ? std::max(high, y) : y;
            any = true;
        };
        for (auto s = first; s != end; ++s) {
            points.append({s->seconds, value(*s, q)});
            include(points.back().y());
        }
        series_[q]->replace(points);
        for (int e = 0; e < 2; ++e) {
            const Limit &limit = shown_.limits[static_cast<size_t>(q * 2 + e)];
            QLineSeries *line = limits_[static_cast<size_t>(q * 2 + e)];
            if (limit.on) {
                // A switched-on limit spans the shown window and is counted into the axis range,
                // so it is never off the chart.
                line->replace(QList<QPointF>{{from, limit.value}, {to, limit.value}});
                include(limit.value);
            } else {
                line->clear();
            }
        }
        fitAxis(q, low, high);
        const double pressureStep = PressureUnitStep();
        // A pressure step below 0.1 shows two decimals, below 1 one decimal; everything else shows
        // whole numbers.
        axes_[q]->setLabelFormat(q == Pressure && pressureStep < 1 ? (pressureStep < 0.1 ? "%.2f" : "%.1f") : "%.0f");
        axes_[q]->setTitleText(QuantityTitle(static_cast<Quantity>(q)));
    }
}

void ReadingsChart::fitAxis(int quantity, double low, double high)
{
    // The margin is 5% of the span but at least 1: 0 to 200 gives 0 to 210 before nice numbers; a
    // low of 0 gets no margin below.
    const double margin = std::max((high - low) * 0.05, 1.0);
    axes_[quantity]->setRange(low == 0 ? 0 : low - margin, high + margin);
    axes_[quantity]->applyNiceNumbers();
}

void ReadingsChart::saveWithDialog(const char *title, const char *suffix, const char *filter,
                                   QString (ReadingsChart::*save)(const QString &) const)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents folder, the bare file name is suggested.
    const QString suggested = (folder.isEmpty() ? QString() : folder + "/") + "qvx7-readings" + suffix;
    ChooseFile(*this, QFileDialog::AcceptSave, title, suggested, filter, [this, save](const QString &path) {
        // The file is written only once replacing it has been allowed; a failure is reported with
        // the file's error.
        WhenMayReplace(*this, {path}, {}, [this, save, path] {
            if (const QString error = (this->*save)(path); !error.isEmpty()) {
                ShowNotice(this, QMessageBox::Warning, QString("%1 cannot be written (%2).").arg(path, error));
            }
        });
    });
}
