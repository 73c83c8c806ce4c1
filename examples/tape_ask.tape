 9 * 5 suma koncowa= 25
