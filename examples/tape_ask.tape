 4 * 5 suma koncowa= 20
