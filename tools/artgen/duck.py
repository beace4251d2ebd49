from lib import *

def duck_shapes(x=0, y=0, s=1.0):
    """The duck of the pond (43 x 57 units): Twemoji's chick, without feet and wing, on a round body."""
    b = ''
    # body: a big round belly where the program prints the letter
    b += path('M3 36 C3 24 12 20 22 20 C32 20 35 24 38 22 C40 21 41 19 42 18 C42.5 24 41.5 30 41 36 '
              'C41 47 33 56 22 56 C10 56 3 48 3 36 Z', YELLOW)
    # the head and beak of the chick, leaning left
    b += tw('1f424', -1.2, -2.3, 1.03, keep=[0, 2, 3])
    b += path('M5 47 C9 53 15 56 22 56 C30 56 36 52 39.5 46 C35 50 29 52.5 22 52.5 C15 52.5 9 50.5 5 47 Z', GOLD)
    return g(b, 'translate(%s %s) scale(%s)' % (fmt(x), fmt(y), fmt(s))) if (x or y or s != 1) else b

def duck():
    CUR[0] = 'screen505.svg'
    return svg('screen505.svg', 43, 57, duck_shapes(), 'duck for the pond; the belly stays plain for the printed letter')

if __name__ == '__main__':
    duck()
