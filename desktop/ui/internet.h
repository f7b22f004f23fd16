#pragma once
// The program's contacts with the network and the desktop, over Qt Network and
// QDesktopServices. Every call blocks and reports failure only through its result; nothing is
// shown. Nothing here is called for the web service unless the "webservice" setting names one.

#include <QString>

namespace flexel::desktop {

// Whether the system has a network interface that is up and not loopback.
[[nodiscard]] bool IsOnline();
// Whether address answers with 200 or 302 within timeoutMs. "http://" is put in front of an
// address that does not contain it anywhere (without regard to case).
[[nodiscard]] bool UrlAnswers(const QString& address, int timeoutMs = 10000);
// The body of a GET of address when it answers (see UrlAnswers); empty when nothing could be
// fetched. Safe to call from a worker thread: each call has its own network objects.
[[nodiscard]] QString HttpGet(const QString& address, int timeoutMs = 10000);
// Opens a web address, mail address or file with the system's default handler.
bool OpenExternal(const QString& target);

}  // namespace flexel::desktop
