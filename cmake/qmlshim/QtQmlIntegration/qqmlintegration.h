#pragma once
// Debian's Qt text-to-speech headers include this QML header without depending on the package that
// ships it. The program uses no QML: the one macro the speech header uses only tags the class for
// QML's code generator and adds nothing to it, so an empty definition is exact.
#ifndef QML_ELEMENT
#define QML_ELEMENT
#endif
