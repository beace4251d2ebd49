from lib import *
# One outline shared by both baubles and their mask: hook ring, cap, ball.
RING = (12, 2.2, 1.7)
CAP = (8.5, 3.2, 7, 4.3)
BALL = (12, 16.5, 11)

def bauble_shapes(body, shade, light, cap=GOLD, capdark=ORANGE):
    b = circle(RING[0], RING[1], RING[2], 'none', GREY3, 1.1)
    b += circle(BALL[0], BALL[1], BALL[2], shade)
    b += circle(BALL[0] + 0.6, BALL[1] - 0.9, BALL[2] - 1.3, body)
    b += path('M4.2 19.5 C3.2 15 5 10.5 8.6 8.4 C6.4 11.2 5.6 15 6.1 18.9 Z', light)
    b += rrect(CAP[0], CAP[1], CAP[2], CAP[3], 1, capdark)
    b += rect(CAP[0] + 1, CAP[1] + 0.6, 2, CAP[3] - 1.2, cap)
    return b

def baubles():
    CUR[0] = 'screen509.svg'
    svg('screen509.svg', 24, 28, bauble_shapes(YELLOW, GOLD, '#FFF1C7', GREY2, GREY3),
        'golden bauble; the ball stays plain for the printed letter')
    CUR[0] = 'screen507.svg'
    svg('screen507.svg', 24, 28, bauble_shapes(RED, DRED, '#F4ABBA'),
        'red bauble; the ball stays plain for the printed letter')
    CUR[0] = 'screen508.svg'
    m = rect(0, 0, 24, 28, WHITE)
    m += circle(RING[0], RING[1], RING[2], 'none', '#000000', 1.1)
    m += circle(BALL[0], BALL[1], BALL[2], '#000000')
    m += rect(CAP[0], CAP[1], CAP[2], CAP[3], '#000000')
    svg('screen508.svg', 24, 28, m, 'bauble mask: black where the bauble is opaque, white elsewhere')

if __name__ == '__main__':
    baubles()
