from lib import *

def noimage():
    CUR[0] = 'noimage.svg'
    w, h = 107, 99
    b = rrect(1, 1, 105, 97, 8, '#EEF6FC', GREY1, 1.5)
    # an open book...
    s = 2.55
    b += tw('1f4d6', 53.5 - 18 * s, 97 - 31.5 * s, s)
    # ...with a question floating over its pages
    b += circle(53.5, 30, 21, WHITE, GREY1, 1.2)
    b += tw('2753', 53.5 - 18 * 1.05 - 1.5, 30 - 18 * 1.05, 1.05, recolor={'#BE1931': DBLUE})
    # a few sparkles
    b += tw('2b50', 12, 10, 0.36) + tw('2b50', 82, 18, 0.3)
    return svg('noimage.svg', w, h, b, 'picture shown when a word has none: an open book with a question mark')

def icon():
    CUR[0] = 'icon.svg'
    w = h = 64
    b = rrect(2, 2, 60, 60, 14, DBLUE)
    b += rrect(2, 2, 60, 56, 14, BLUE)
    b += text('A', 26, 49, 46, WHITE, stroke=NAVY, sw=3) + text('A', 26, 49, 46, WHITE)
    # the quill, leaning over the letter
    b += tw('1fab6', 22, 2, 1.15)
    return svg('icon.svg', w, h, b, 'program icon: a quill and a letter')

if __name__ == '__main__':
    noimage(); icon()
