# Controls, dialogs, splitters and printing (headless, platform_uictl) and the
# windows behind them on wxWidgets (platform_uiwx).
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

nomra_library(platform_uictl PLATFORM
  SOURCES
    src/ctl/WndExtras.cpp
    src/ctl/PaintDC.cpp
    src/ctl/PrintInfo.cpp
    src/ctl/ScrollView.cpp
    src/ctl/SplitterWnd.cpp
    src/ctl/ImageList.cpp
    src/ctl/TreeCtrl.cpp
    src/ctl/TreeView.cpp
    src/ctl/Controls.cpp
    src/ctl/TabCtrl.cpp
    src/ctl/ListCtrl.cpp
    src/ctl/Dialog.cpp
    src/ctl/DataExchange.cpp
    src/ctl/PropertySheet.cpp
    src/ctl/ToolBar.cpp
    src/ctl/StatusBar.cpp
    src/ctl/PropertyGrid.cpp
    src/ctl/PictureBitmap.cpp
    src/ctl/RichEditCtrl.cpp
    src/ctl/Menu.cpp
    src/ctl/HtmlHelp.cpp
  PUBLIC_LIBS platform_ui platform_gdi platform_framework
  LIBS PkgConfig::CAIRO)

# An interface target carrying the flags and libraries of some wx components.
function(nomra_wx_interface name)
  find_package(wxWidgets REQUIRED COMPONENTS ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

nomra_wx_interface(nomra_wx core base aui propgrid)

nomra_library(platform_uiwx PLATFORM
  SOURCES
    src/wx/WxBackend.cpp
    src/wx/WxConvert.cpp
    src/wx/WxWnd.cpp
    src/wx/WxFrame.cpp
    src/wx/WxControls.cpp
    src/wx/WxBars.cpp
    src/wx/WxPropertyGrid.cpp
    src/wx/WxSession.cpp
  PUBLIC_LIBS platform_uictl
  LIBS nomra_wx)

nomra_test(uiwx_tests GUI
  SOURCES
    tests/WxSplitterTest.cpp
    tests/WxTreeTest.cpp
    tests/WxScrollViewTest.cpp
    tests/WxDialogTest.cpp
    tests/WxPrintTest.cpp
    tests/WxBarTest.cpp
    tests/WxTabTest.cpp
    tests/WxPropertyGridTest.cpp
  LIBS platform_ui_testsupport platform_uiwx platform_uictl platform_testsupport nomra_wx PkgConfig::CAIRO)
if(TARGET uiwx_tests)
  target_include_directories(uiwx_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
endif()

# The rich-edit control's widget (wxRichTextCtrl) and pop-up menus.
nomra_wx_interface(nomra_wx_richtext richtext html xml core base)
target_sources(platform_uiwx PRIVATE src/wx/WxRichEdit.cpp)
target_link_libraries(platform_uiwx PRIVATE nomra_wx_richtext)

# The web page view's widget (wxWebView on WebKitGTK), a library of its own:
# only programs that show web pages load WebKit (AfxInstallWxWebView).
nomra_wx_interface(nomra_wx_webview webview core base)
# The web page view itself (headless, MHT pages through platform_web).
nomra_library(platform_uiweb PLATFORM
  SOURCES
    src/web/WebBrowserCtrl.cpp
    src/web/HtmlView.cpp
  PUBLIC_LIBS platform_ui platform_framework
  LIBS platform_web)
nomra_library(platform_uiwebview PLATFORM
  SOURCES src/wx/WxWebView.cpp
  PUBLIC_LIBS platform_uiweb platform_uiwx
  LIBS nomra_wx_webview)

nomra_test(webview_tests
  SOURCES tests/WebBrowserTest.cpp
  LIBS platform_uiweb platform_ui platform_web platform_testsupport platform_framework)

nomra_fuzzer(fuzz_webpage
  SOURCES fuzz/WebPageFuzzer.cpp
  LIBS platform_uiweb platform_ui platform_web platform_framework)
