#pragma once

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace sarvello {
class CMainFrame;
class CVornelApp;
} // namespace sarvello

namespace sarvello::test {

// The program's first start answered for widget tests, in initTestCase(): the welcome is accepted, the type list
// that a start with no recent type opens is closed at once, and colour bars jump to their new size instead of
// sliding.
void answerFirstStart();

// New empty folders for one test, in init(): `data` becomes the program's data folder (SARVELLO_DATA_DIR), `other`
// holds what stays outside it, such as the settings.
void makeFolders(std::unique_ptr<QTemporaryDir>& data, std::unique_ptr<QTemporaryDir>* other = nullptr);

// Starts `app` with its settings in `settingsPath` and waits until its frame is active (a warning when it does not,
// which fails the test). The frame, or nullptr when the start fails.
CMainFrame* startProgram(std::unique_ptr<CVornelApp>& app, const QString& settingsPath);

// Saves a type "t" of `kind` (six numbers of 1..33 and a special of 1..16; for kind 0 a special of the same pool,
// 33 or 32) with `draws` draws as t.vrd in `data`, starts `app` with its settings in `other`,
// shows the frame at 1200 x 800, waits until it is active and opens the file. The frame, or nullptr when a step fails.
CMainFrame* startWithType(std::unique_ptr<CVornelApp>& app, const QTemporaryDir& data, const QTemporaryDir& other,
    uint8_t kind, int draws = 12);

} // namespace sarvello::test
