// The web page view's widget on wxWebView (WebKitGTK). A program that shows
// web pages installs it once after its session has started; without it web
// page views stay headless (they keep their state and show nothing).
#pragma once

void AfxInstallWxWebView();
