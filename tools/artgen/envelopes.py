from lib import *
PAPER, FLAP, LINE, SHADE = '#F5F8FA', '#E1E8ED', '#99AAB5', '#CCD6DD'

def closed_envelope():
    CUR[0] = 'screen502.svg'
    w, h = 120, 57
    b = rrect(2, 3, 116, 52, 6, LINE)
    b += rrect(2.75, 3.75, 114.5, 50.5, 5.5, PAPER)
    # bottom folds, kept short so the middle stays plain for the printed total
    b += path('M5 51 L31 36', stroke=SHADE, sw=2.2)
    b += path('M115 51 L89 36', stroke=SHADE, sw=2.2)
    # flap (as in Twemoji's envelope), its tip high enough to leave the middle free
    b += path('M3 6 L52 24 Q60 27.5 68 24 L117 6 Q117 3 113 3 L7 3 Q3 3 3 6 Z', SHADE)
    b += path('M3.5 5.2 L52 21.5 Q60 25 68 21.5 L116.5 5.2 Q116 3.75 113 3.75 L7 3.75 Q4 3.75 3.5 5.2 Z', FLAP)
    b += tw('2b50', 60 - 7.5, 21 - 7.5 - 1, 15 / 36.0)
    return svg('screen502.svg', w, h, b, 'closed envelope with a star seal; the middle stays plain for the printed total')

def open_envelope():
    CUR[0] = 'envelope-open.svg'
    w, h = 113, 33
    b = ''
    # open flap standing up behind
    b += path('M3 15 L52 1.6 Q56.5 0.4 61 1.6 L110 15 Z', SHADE, LINE, 1.2)
    b += path('M8 14.5 L53 3.3 Q56.5 2.4 60 3.3 L105 14.5 Z', FLAP)
    # inside of the envelope
    b += rect(3, 14, 107, 16, GREY2)
    # front pocket
    b += path('M3 15 L50 26 Q56.5 27.8 63 26 L110 15 L110 29 Q110 32 107 32 L6 32 Q3 32 3 29 Z', PAPER, LINE, 1.2)
    b += path('M6 30 L24 22.5', stroke=SHADE, sw=1.6)
    b += path('M107 30 L89 22.5', stroke=SHADE, sw=1.6)
    return svg('envelope-open.svg', w, h, b, 'open envelope waiting for a message')

if __name__ == '__main__':
    closed_envelope(); open_envelope()
